#ifndef KORVALINT_ADD_ON_H
#define KORVALINT_ADD_ON_H

// SliderAddOn.so's entry points, version and default class name, as every add-on declares them.
#include <KorvalintAddOn.h>

#endif
