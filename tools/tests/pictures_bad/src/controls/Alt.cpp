// Schaltfläche mit Bild
const char* kBild = "Plus.bmp";
const char* kFremd = "Ohne.png";
