#ifndef KORVALINT_TYPE_CONSTANTS_H
#define KORVALINT_TYPE_CONSTANTS_H

// Field type codes of messages: four characters, most significant first.
enum {
    B_ANY_TYPE = 'ANYT',
    B_BOOL_TYPE = 'BOOL',
    B_FLOAT_TYPE = 'FLOT',
    B_INT32_TYPE = 'LONG',
    B_POINTER_TYPE = 'PNTR',
    B_POINT_TYPE = 'BPNT',
    B_RAW_TYPE = 'RAWT',
    B_RECT_TYPE = 'RECT',
    B_STRING_TYPE = 'CSTR',
};

#endif
