/// \file
/// Orvalith: full-screen text-mode user interfaces on the PC text screen
/// model, for Linux terminals. The one header an application includes; the
/// files it includes are its sections, one per layer.
///
/// \mainpage Orvalith
///
/// Full-screen text-mode user interfaces in the style of the PC text screen,
/// on Linux terminals and on a headless console for tests. Include
/// orvalith.h and link the CMake target `Orvalith::orvalith` (or
/// `pkg-config --cflags --libs orvalith`); everything is in namespace
/// orvalith.
///
/// - the console operations and colours: console.h; key codes: keycodes.h
/// - the desktop and status line: orvalith::tdesktop, orvalith::tstatusline
/// - the menu bar and its clock: orvalith::tmenubar, clock.h
/// - windows with buttons and fields: orvalith::twindow
/// - key input and the F1 help: keys.h; the fatal check: fatal.h
/// - heap, strings, screen and cursor saves: support.h
/// - testing your screens: orvalith::headless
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
