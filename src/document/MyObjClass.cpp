#include "MyObjClass.h"
