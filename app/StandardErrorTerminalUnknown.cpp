#include "app/StandardErrorTerminal.h"

// Where the platform cannot tell, no progress is shown.
bool StandardErrorIsTerminal() { return false; }
