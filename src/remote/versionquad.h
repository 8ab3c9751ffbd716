#pragma once
// A program version as four 16-bit numbers, most significant first
// (1.4.0.12 is newer than 1.3.9.99, 1.10.0.0 newer than 1.9.0.0).
#include <QString>

#include <array>
#include <compare>
#include <cstdint>

class VersionQuad {
public:
    VersionQuad() = default;
    VersionQuad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) : m_parts{a, b, c, d} {}

    // Exactly four decimal numbers 0..65535 joined by points; anything else
    // (fewer or more numbers, signs, blanks, letters, too large) gives 0.0.0.0.
    static VersionQuad parse(const QString& text);
    // The build's "major.minor.patch" filled up to four numbers ("0.1.0" -> 0.1.0.0).
    static VersionQuad fromBuild(const QString& text);

    QString toString() const;
    bool isNull() const { return *this == VersionQuad(); }

    auto operator<=>(const VersionQuad&) const = default;

private:
    std::array<std::uint16_t, 4> m_parts{0, 0, 0, 0};
};

// The text of "no version known".
inline const QString C_NoVersion = QStringLiteral("0.0.0.0");
