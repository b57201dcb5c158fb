#include "platform/physics/CapsuleCollider.h"
