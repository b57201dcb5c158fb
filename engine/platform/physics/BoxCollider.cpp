#include "platform/physics/BoxCollider.h"
