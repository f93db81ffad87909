#include "shell/forms/main_window.h"
