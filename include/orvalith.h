/// \file
/// Orvalith: full-screen text-mode user interfaces on the PC text screen
/// model, for Linux terminals. The one header an application includes; the
/// files it includes are its sections, one per layer.
#pragma once

#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/support.h"
#include "orvalith/headless.h"
#include "orvalith/keycodes.h"
#include "orvalith/keys.h"
#include "orvalith/statusline.h"
#include "orvalith/desktop.h"
#include "orvalith/clock.h"
#include "orvalith/window.h"
#include "orvalith/menubar.h"
