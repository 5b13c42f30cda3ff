/*
 * Turns text into numbers, forgivingly or strictly, and converts between QString and single-byte
 * Windows-1252. Both directions use one table for bytes 0x80 to 0x9F; every other byte is the code
 * point of the same value.
 */
#include "runtime/convert.h"

#include <QRegularExpression>

#include <array>

double Val(const QString &text)
{
    // After optional blanks: a sign, digits with an optional point or a point and digits, and an
    // exponent only when it has digits. "  -3.5e2x" gives -350, "1ex" only "1", "." nothing, so 0.
    static const QRegularExpression leading(
        QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const auto match = leading.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

std::optional<double> toNumber(const QString &text)
{
    bool ok = false;
    // The whole trimmed text: " 12 " gives 12, while "12abc" and "" fail.
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t decodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return High[byte - 0x80] ? High[byte - 0x80] : char16_t(byte);
    return char16_t(byte);
}

} // namespace

QByteArray toAnsi(const QString &text)
{
    // A letter typed as a base and a combining accent is one character of the code page.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QByteArray bytes;
    bytes.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar c = composed.at(i);
        if (c.isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate())
            ++i; // one character outside the code page, one "?"
        char byte = '?';
        if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)) {
            byte = static_cast<char>(c.unicode());
        } else {
            // Reverse lookup; zero entries are skipped, so they match nothing.
            for (int k = 0; k < 32; ++k) {
                if (High[k] && High[k] == c.unicode())
                    byte = static_cast<char>(0x80 + k);
            }
        }
        bytes.append(byte);
    }
    return bytes;
}

QString fromAnsi(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(QChar(decodeByte(static_cast<unsigned char>(byte))));
    return text;
}
