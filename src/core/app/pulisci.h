#pragma once
// The text cleaner of the XML files the program writes by hand (link files of
// the attachments, handheld archives).
#include <QString>

namespace brevano {

// In this order: "&" → "&amp;", "°" → "o", '"' → "&quot;", CR LF removed,
// "²" → "2", "à" → "a'", "è" → "e'". Nothing else changes ("<", ">", a lone
// CR or LF stay).
QString pulisci(const QString &text);

} // namespace brevano
