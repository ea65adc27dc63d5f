#ifndef KORVALINT_GLOBAL_H
#define KORVALINT_GLOBAL_H

// Conversions between numbers and texts, and the "Debug Only" alerts.
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <string>

// Each returns a new 31-byte buffer from malloc; the caller releases it with free.
char* IntToStr(int value);
char* IntToStr(long value);
// Six digits after the point, cut to 30 characters.
char* FloatToStr(float value);
char* FloatToStr(double value);

// A text without a number gives 0.
int StrToInt(const char* text);
int StrToInt(char* text);
long StrToLong(const char* text);
long StrToLong(char* text);
double StrToDouble(const char* text);
double StrToDouble(char* text);

// The characters of source from start up to start + count, stopping at its end; empty when
// start is not within source (a negative start included) or count is not positive.
std::string StrCopy(std::string source, int start, int count);

// Each shows a modal "Debug Only" information alert with one "OK" button and returns once it
// has been dismissed; the value, if any, is formatted behind the text.
void ShowMessage(const char* text);
void ShowMessage(char* text);
// "text : left: %f, top: %f, right: %f, bottom: %f"
void ShowMessage(const char* text, BRect rect);
// "text : x: %f, y: %f"
void ShowMessage(const char* text, BPoint point);
// "text : %d"
void ShowMessage(const char* text, int32 value);
// "text : %x", so a negative value shows as its two's complement.
void ShowMessageHexa(const char* text, int32 value);
// "text : detail"
void ShowMessage(const char* text, const char* detail);

#endif
