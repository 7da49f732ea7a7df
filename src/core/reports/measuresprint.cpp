/*
 * Finds the measures block in a line's description by its fixed marker, reads height and width
 * from fixed offsets, and renders them for prints. readMeasures feeds both renderedMeasures (the
 * user's prefixes and suffixes) and measuresArea; testomisure then decides, from settings, target
 * and mode, whether the measures stay in the text, move into a form field or become an area;
 * testomisureP is the quote print's unconditional form.
 */
#include "reports/measuresprint.h"

#include "app/numberformat.h"
#include "app/numberread.h"
#include "print/pageform.h"
#include "session/settings.h"

namespace brevano::print {

namespace {
const QString kHeightMark = QStringLiteral(" -( Altezza: ");
const QString kWidthMark = QStringLiteral("x Larghezza: ");
} // namespace

MeasuresRead readMeasures(const QString &text)
{
    MeasuresRead m;
    // Case-insensitive, so "altezza" in any case opens the block too; start is the index of the
    // marker's leading blank.
    m.start = int(text.indexOf(kHeightMark, 0, Qt::CaseInsensitive));
    if (m.start < 0)
        return m;
    m.found = true;
    // Unit at +13, height at +16 from the opening blank; the width at +16
    // from the "x" of "x Larghezza: ". Seven characters, so that measures up
    // to 9999,99 read back whole.
    m.height = text.mid(m.start + 16, 7).trimmed();
    const qsizetype q = text.indexOf(kWidthMark, m.start, Qt::CaseInsensitive);
    if (q >= 0)
        m.width = text.mid(q + 16, 7).trimmed();
    return m;
}

QString renderedMeasures(const MeasuresRead &m, const Settings &s)
{
    return s.heightPrefix + m.height + s.heightSuffix + QStringLiteral(" x ") + s.widthPrefix + m.width + s.widthSuffix;
}

double measuresArea(const MeasuresRead &m)
{
    const double h = localeNumber(m.height).value_or(0);
    const double w = localeNumber(m.width).value_or(0);
    // Centimetres to square metres: 120,00 by 80,00 gives 9600 / 10000 = 0,96; an unreadable side
    // counts as 0, so the area is 0.
    return h * w / 10000;
}

QString testomisure(const QString &text, int mode, int target, const Settings &settings, PageForm *form)
{
    const MeasuresRead m = readMeasures(text);
    // The description up to and including the blank that opens the measures.
    const QString description = m.found ? text.left(m.start + 1) : text;
    // With piece measures hidden, the description is returned cut just after the opening blank; a
    // block at index 0 is not cut this way and goes on to be rendered.
    if (!settings.showPieceMeasures && m.start > 0)
        return description;
    if (!m.found)
        return text;
    const QString rendered = renderedMeasures(m, settings);
    QString result;
    // 200 + r addresses row r of the invoice form; the header and field are changed only when a
    // form is given, but the description is returned either way.
    if (target >= 200) {
        if (form) {
            PageElement &header = form->element(QStringLiteral("Label10"));
            header.text = QStringLiteral("Misure:");
            header.alignment = Qt::AlignHCenter;
            header.visible = true;
            PageElement &field = form->element(QStringLiteral("prezzoU"), target - 200);
            field.text = rendered;
            field.visible = true;
        }
        return description;
    }
    if (target == 100) {
        result = description + rendered;
    } else {
        if (form) {
            form->setText(QStringLiteral("prezzo"), target, rendered);
            form->setVisible(QStringLiteral("Label11"), true);
        }
        result = description;
    }
    // Area texts appear only in the measured print mode and never in the numeric one; otherwise
    // the result stands as built above.
    if (settings.invoicePrintNumeric || !settings.invoicePrintMeasured)
        return result;
    const double area = measuresArea(m);
    if (area > 0) {
        // Mode 1 appends the area, mode 0 replaces the text with it; any other mode, or a zero
        // area, keeps result.
        if (mode == 1)
            return result + QStringLiteral(" Mq = ") + plainNumber(area);
        if (mode == 0)
            return QStringLiteral("Mq = ") + plainNumber(area);
    }
    return result;
}

QString testomisureP(const QString &text, const Settings &settings)
{
    const MeasuresRead m = readMeasures(text);
    // Index 0 is treated like no measures, so the text comes back unchanged.
    if (m.start < 1) // absent, or at the very start
        return text;
    return text.left(m.start + 1) + u' ' + renderedMeasures(m, settings) + QStringLiteral(" Mq=")
           + plainNumber(measuresArea(m));
}

} // namespace brevano::print
