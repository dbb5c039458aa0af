#pragma once
// Whether standard error goes to a terminal, where progress may be shown
// (and rewritten in place) without filling a log.

bool StandardErrorIsTerminal();
