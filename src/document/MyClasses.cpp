#include "MyClasses.h"
