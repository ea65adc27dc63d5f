/*
 * Names the field types of messages as integer constants built from multi-character literals, so a
 * type can be compared or switched on as one number and still be read as text. With the first
 * character in the highest byte, 'BOOL' is 0x424F4F4C. Changing a literal changes the code itself.
 */
#ifndef KORVALINT_TYPE_CONSTANTS_H
#define KORVALINT_TYPE_CONSTANTS_H

// Field type codes of messages: four characters, most significant first.
enum {
    B_ANY_TYPE = 'ANYT',
    B_ASCII_TYPE = 'TEXT',
    B_BOOL_TYPE = 'BOOL',
    B_CHAR_TYPE = 'CHAR',
    B_COLOR_8_BIT_TYPE = 'CLRB',
    B_DOUBLE_TYPE = 'DBLE',
    B_FLOAT_TYPE = 'FLOT',
    B_GRAYSCALE_8_BIT_TYPE = 'GRYB',
    B_INT8_TYPE = 'BYTE',
    B_INT16_TYPE = 'SHRT',
    B_INT32_TYPE = 'LONG',
    B_INT64_TYPE = 'LLNG',
    B_MESSAGE_TYPE = 'MSGG',
    B_MESSENGER_TYPE = 'MSNG',
    B_MIME_TYPE = 'MIME',
    B_MONOCHROME_1_BIT_TYPE = 'MNOB',
    B_OBJECT_TYPE = 'OPTR',
    B_OFF_T_TYPE = 'OFFT',
    B_PATTERN_TYPE = 'PATN',
    B_POINTER_TYPE = 'PNTR',
    B_POINT_TYPE = 'BPNT',
    B_RAW_TYPE = 'RAWT',
    B_RECT_TYPE = 'RECT',
    B_REF_TYPE = 'RREF',
    B_RGB_COLOR_TYPE = 'RGBC',
    B_SIZE_T_TYPE = 'SIZT',
    B_SSIZE_T_TYPE = 'SSZT',
    B_STRING_TYPE = 'CSTR',
    B_TIME_TYPE = 'TIME',
    B_UINT8_TYPE = 'UBYT',
    B_UINT16_TYPE = 'USHT',
    B_UINT32_TYPE = 'ULNG',
    B_UINT64_TYPE = 'ULLG',
};

#endif
