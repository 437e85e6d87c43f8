#include "game/InstanceList.h"

InstanceList instanceList;
