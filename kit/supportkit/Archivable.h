#ifndef KORVALINT_ARCHIVABLE_H
#define KORVALINT_ARCHIVABLE_H

// An object that can be stored in a message and made again from it. Archive writes the
// object's class name in the "class" field; instantiate_object finds that class's static
// Instantiate(BMessage*) among the program's exported symbols (link the program with
// -rdynamic, as an add-on's classes are already) and calls it.
#include <Message.h>
#include <OS.h>
#include <SupportDefs.h>

class BArchivable {
public:
    BArchivable() = default;
    explicit BArchivable(BMessage* from);
    virtual ~BArchivable() = default;

    // Adds the object's class name to the "class" field; a subclass calls this first and adds
    // its own fields after. B_BAD_VALUE without a message.
    virtual status_t Archive(BMessage* into, bool deep = true) const;
    // The base class cannot be made from an archive: NULL.
    static BArchivable* Instantiate(BMessage* from);
};

typedef BArchivable* (*instantiation_func)(BMessage*);

// The object the archive describes, made by the Instantiate of the first class named in its
// "class" field that can be found; NULL (errno set to B_BAD_VALUE) when none can.
BArchivable* instantiate_object(BMessage* from);
BArchivable* instantiate_object(BMessage* from, image_id* id);
// True when the archive names the class; else false, with errno set to B_MISMATCHED_VALUES.
bool validate_instantiation(BMessage* from, const char* className);
// The static Instantiate of a class ("BView", "space::TClass"), or NULL.
instantiation_func find_instantiation_func(const char* className);
instantiation_func find_instantiation_func(const char* className, const char* signature);
instantiation_func find_instantiation_func(BMessage* archive);

#endif
