#include "platform/physics/SphereCollider.h"
