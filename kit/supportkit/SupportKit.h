#ifndef KORVALINT_SUPPORT_KIT_H
#define KORVALINT_SUPPORT_KIT_H

// Every header of the support kit, as the platform's umbrella header gathers them.
#include <Archivable.h>
#include <Autolock.h>
#include <Beep.h>
#include <DataIO.h>
#include <Errors.h>
#include <List.h>
#include <Locker.h>
#include <MallocIO.h>
#include <OS.h>
#include <PositionIO.h>
#include <String.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

#endif
