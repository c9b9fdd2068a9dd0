// Holds two picture file names as text; the pointers themselves stay assignable.
const char* kBild = "Plus.bmp";
const char* kFremd = "Minus.bmp";
