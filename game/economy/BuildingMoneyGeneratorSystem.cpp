#include "economy/BuildingMoneyGeneratorSystem.h"
