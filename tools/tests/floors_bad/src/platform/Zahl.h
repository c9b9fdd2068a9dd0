/*
 * Declares a function returning an int; it needs no other header.
 */
#pragma once

int Zahl();
