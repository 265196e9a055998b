#pragma once

namespace pixmoor {

class TDIBReader;
class TGIFSubImage;

// Imports a 24-bit bitmap exactly: each distinct colour gets the next free entry of the
// frame's local table in order of first appearance. More than 256 colours raise
// "Color table overflow".
void ImportTrueColorRows(TGIFSubImage& frame, TDIBReader& reader);

}  // namespace pixmoor
