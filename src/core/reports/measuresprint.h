#pragma once
// How prints render the measures a document line carries in its description
// (" -( Altezza: CM 120,00 x Larghezza: CM  80,00 )-"): moved into a column
// of the page, appended with the user's prefixes and suffixes, or turned
// into the area in square metres.
#include <QString>

namespace brevano {
struct Settings;
}

namespace brevano::print {

class PageForm;

// The height and width as the prints read them back from a description,
// each the seven characters from its fixed place, trimmed; found is false
// when the text carries no measures.
struct MeasuresRead {
    bool found = false;
    int start = -1; // 0-based place of the blank that opens " -( Altezza: "
    QString height;
    QString width;
};
MeasuresRead readMeasures(const QString &text);

// heightPrefix + height + heightSuffix + " x " + widthPrefix + width + widthSuffix.
QString renderedMeasures(const MeasuresRead &m, const Settings &settings);
// height × width ÷ 10000 (centimetres give square metres), 0 when unreadable.
double measuresArea(const MeasuresRead &m);

// testomisure: renders a description for a print. mode 0 gives only the area
// text ("Mq = 0,96"), 1 the description with " Mq = " and the area, 2 the
// description alone (area texts only in the "Metratura" print mode). target
// 100 keeps the rendered measures in the text; 200 + r moves them into the
// unit-price field of row r of the invoice form (its header becoming
// "Misure:"); below 100 into the measures field of that row of the DDT form.
// form may be null when the target needs none.
QString testomisure(const QString &text, int mode, int target, const Settings &settings, PageForm *form = nullptr);

// testomisureP: the quote print's rendering, description + " " + rendered
// measures + " Mq=" + area, whatever the measure settings.
QString testomisureP(const QString &text, const Settings &settings);

} // namespace brevano::print
