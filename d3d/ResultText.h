#pragma once
// The English sentences of the rendering interface's result codes.

#include <string>

#include "d3d/D3D8Types.h"

// The English sentence of a result code, matched on all 32 bits;
// "Unrecognized Error" for any code not listed.
std::string ResultText(HRESULT result);
