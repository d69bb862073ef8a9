#include "MyBricks.h"
