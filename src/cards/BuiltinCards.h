#pragma once

namespace cards
{

// Records of cards 1 to 8999, 48 digits each, one after the other (8999 x 48 characters).
extern const char* const kBuiltinCards;
inline constexpr int BuiltinCardCount = 8999;

} // namespace cards
