// Orvalith: full-screen text-mode user interfaces on the PC text screen
// model, for Linux terminals. The one header an application includes.
#pragma once

#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/support.h"
#include "orvalith/headless.h"
