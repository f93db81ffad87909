#include "reports/canvas.h"
