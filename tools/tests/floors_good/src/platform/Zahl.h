/*
 * Declares the int function that Zahl.cpp defines, without needing further headers.
 */
#pragma once

int Zahl();
