#include "orvalith/keys.h"

namespace orvalith {

const char* helpwindowtitle = "Help";
const char* nohelptext = "Sorry, but no help is available at this time !";

// The help window comes with the word-wrapped text viewer; until then F1
// shows nothing and reading simply goes on.
void onlinehelp(const char* /*helptext*/) {}

}  // namespace orvalith
