// Declarations of this section are added as the layer is written.
#pragma once
