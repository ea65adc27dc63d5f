#ifndef KORVALINT_STORAGE_KIT_H
#define KORVALINT_STORAGE_KIT_H

// Every header of the storage kit, as the platform's umbrella header gathers them.
#include <Directory.h>
#include <Entry.h>
#include <EntryList.h>
#include <File.h>
#include <FilePanel.h>
#include <FindDirectory.h>
#include <Node.h>
#include <Path.h>
#include <Statable.h>
#include <StorageDefs.h>

#endif
