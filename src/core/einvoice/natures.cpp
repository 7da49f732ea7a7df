/*
 * Fixed tables pair each nature code and each tax-regime code with its Italian label, and the
 * public functions read them: code lists for the choices, labels written as "code - label", a
 * membership test, and the stamp-nature setting stored as blank-separated codes. The code lists
 * are built once, in table order, on first use and then shared by reference. isNature, and through
 * it stampNaturesFromText, rely on the nature list.
 */
#include "einvoice/natures.h"

#include <QHash>

namespace brevano::einvoice {

namespace {

// One table entry: the code as it goes into the invoice and the label shown beside it, both static
// strings, the label read as UTF-8.
struct Coded {
    const char *code;
    const char *label;
};

const Coded kNatures[] = {
    {"N1", "Escluse ex art. 15"},
    {"N2.1", "Non soggette, artt. da 7 a 7-septies"},
    {"N2.2", "Non soggette, altri casi (forfettari)"},
    {"N3.1", "Non imponibili, esportazioni"},
    {"N3.2", "Non imponibili, cessioni intracomunitarie"},
    {"N3.3", "Non imponibili, cessioni verso San Marino"},
    {"N3.4", "Non imponibili, assimilate alle esportazioni"},
    {"N3.5", "Non imponibili, a seguito di dichiarazioni d'intento"},
    {"N3.6", "Non imponibili, altre operazioni"},
    {"N4", "Esenti"},
    {"N5", "Regime del margine"},
    {"N6.1", "Inversione contabile, rottami"},
    {"N6.2", "Inversione contabile, oro e argento"},
    {"N6.3", "Inversione contabile, subappalto in edilizia"},
    {"N6.4", "Inversione contabile, fabbricati"},
    {"N6.5", "Inversione contabile, telefoni cellulari"},
    {"N6.6", "Inversione contabile, prodotti elettronici"},
    {"N6.7", "Inversione contabile, comparto edile"},
    {"N6.8", "Inversione contabile, settore energetico"},
    {"N6.9", "Inversione contabile, altri casi"},
    {"N7", "IVA assolta in altro stato UE"},
};

const Coded kRegimes[] = {
    {"RF01", "Ordinario"},
    {"RF02", "Contribuenti minimi"},
    {"RF04", "Agricoltura e pesca"},
    {"RF05", "Vendita sali e tabacchi"},
    {"RF06", "Commercio fiammiferi"},
    {"RF07", "Editoria"},
    {"RF08", "Gestione servizi telefonia pubblica"},
    {"RF09", "Rivendita documenti di trasporto pubblico"},
    {"RF10", "Intrattenimenti, giochi"},
    {"RF11", "Agenzie viaggi e turismo"},
    {"RF12", "Agriturismo"},
    {"RF13", "Vendite a domicilio"},
    {"RF14", "Rivendita beni usati, oggetti d'arte"},
    {"RF15", "Agenzie di vendite all'asta"},
    {"RF16", "IVA per cassa P.A."},
    {"RF17", "IVA per cassa"},
    {"RF18", "Altro"},
    {"RF19", "Forfettario"},
};

// Copies the codes of a table into a list in the table's order, which is the order in which the
// choices show them.
template <size_t N>
QStringList codesOf(const Coded (&list)[N])
{
    QStringList out;
    for (const Coded &c : list)
        out.append(QString::fromLatin1(c.code));
    return out;
}

// A linear search by exact, case-sensitive code: "N4" gives "N4 - Esenti", while "n4" or "N8" come
// back unchanged.
template <size_t N>
QString labelOf(const Coded (&list)[N], const QString &code)
{
    for (const Coded &c : list)
        if (code == QLatin1String(c.code))
            return code + QStringLiteral(" - ") + QString::fromUtf8(c.label);
    return code;
}

} // namespace

// Built on the first call and kept for the rest of the program, so callers may keep the reference.
const QStringList &natureCodes()
{
    static const QStringList codes = codesOf(kNatures);
    return codes;
}

QString natureLabel(const QString &code)
{
    return labelOf(kNatures, code);
}

bool isNature(const QString &code)
{
    return natureCodes().contains(code);
}

const QStringList &regimeCodes()
{
    static const QStringList codes = codesOf(kRegimes);
    return codes;
}

QString regimeLabel(const QString &code)
{
    return labelOf(kRegimes, code);
}

QStringList defaultStampNatures()
{
    return {QStringLiteral("N1"),   QStringLiteral("N2.1"), QStringLiteral("N2.2"),
            QStringLiteral("N3.5"), QStringLiteral("N3.6"), QStringLiteral("N4")};
}

// Splits on single spaces only and drops empty pieces, so runs of blanks work but tabs or commas
// do not separate codes. Unknown codes and repeats are dropped, and each code keeps its first
// place: "N4  N4 X9 N1" gives N4, N1.
QStringList stampNaturesFromText(const QString &text)
{
    QStringList out;
    for (const QString &part : text.split(u' ', Qt::SkipEmptyParts))
        if (isNature(part) && !out.contains(part))
            out.append(part);
    return out;
}

// Normalises a list the same way through a round trip to text, so the stored text never holds
// unknown or repeated codes.
QString stampNaturesText(const QStringList &codes)
{
    return stampNaturesFromText(codes.join(u' ')).join(u' ');
}

} // namespace brevano::einvoice
