/// \file
/// What the shared library exports: the declarations of the public headers
/// carry ORVALITH_API, everything else is built hidden.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define ORVALITH_API __attribute__((visibility("default")))
#else
#define ORVALITH_API
#endif
