// Schaltfläche mit Bild
const char* kBild = "Plus.bmp";
