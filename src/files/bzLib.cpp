#include "bzLib.h"
