#ifndef KORVALINT_CREDITS_H
#define KORVALINT_CREDITS_H

// The maker's texts, shared by the add-on's description and the generated files' banners.

// The add-on's notice: a year and the maker's name.
inline constexpr const char* kNoticeText = "2026 The Korvalint Team";
// The credit text: the add-on's description and the banners' last text line.
inline constexpr const char* kCreditText = "Slider add-on and framework by the Korvalint Team";
// The banners' author line, after their comment prefix.
inline constexpr const char* kAuthorText = "Author: The Korvalint Team";
// The label before the credit text in the banners.
inline constexpr const char* kNoticeLabel = "Notice:";

#endif
