/*
 * Reads a quote file with QXmlStreamReader in one forward pass, counting element depth by hand.
 * Articolo children of the root that have attributes become lines, and the first Cliente and the
 * first data element anywhere give the customer and the date. Articolo elements with too few
 * attributes are skipped, and only the first of them is reported in linesError. A malformed
 * document or a device error replaces everything with a fresh result that holds only parseError.
 */
#include "exchange/quotefile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace brevano::exchange {

QuoteFile readQuoteFile(const QString &path)
{
    QuoteFile out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.parseError = f.errorString();
        return out;
    }
    QXmlStreamReader xml(&f);
    bool customerFound = false;
    bool dateFound = false;
    int depth = 0; // the root element is at depth 1, its children at 2
    int lineElements = 0;
    // The text of the element the reader stands on, its descendants' text
    // included; the reader is left past its end tag.
    auto elementText = [&xml, &depth]() {
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        --depth;
        return text;
    };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QStringView name = xml.name();
        // An Articolo without attributes, or one deeper than the root's children, falls through to
        // the Cliente and data tests and is otherwise ignored; the loop still walks its children.
        if (depth == 2 && name == u"Articolo" && !xml.attributes().isEmpty()) {
            ++lineElements;
            const QXmlStreamAttributes a = xml.attributes();
            // Every Articolo with attributes is numbered, short ones included, so the message
            // gives its position among them. Its text is skipped through elementText to keep depth
            // right.
            if (a.size() < kQuoteLineAttributes) {
                if (out.linesError.isEmpty())
                    out.linesError = QStringLiteral("l'articolo n. %1 ha %2 attributi invece di %3")
                                         .arg(lineElements)
                                         .arg(a.size())
                                         .arg(kQuoteLineAttributes);
                elementText();
                continue;
            }
            QuoteFileLine line;
            // Attributes are taken by position, not by name, so their order in the file decides
            // which field each one fills.
            line.code = a[0].value().toString();
            line.quantity = a[1].value().toString();
            line.discount = a[2].value().toString();
            line.price = a[3].value().toString();
            line.vat = a[4].value().toString();
            line.unit = a[5].value().toString();
            line.minimum = a[6].value().toString();
            line.height = a[7].value().toString();
            line.width = a[8].value().toString();
            line.description = elementText();
            out.lines.append(line);
        } else if (name == u"Cliente" && !customerFound) {
            customerFound = true;
            out.customer = elementText();
        } else if (name == u"data" && !dateFound) {
            dateFound = true;
            out.date = elementText();
        }
    }
    if (xml.hasError() || f.error() != QFileDevice::NoError) {
        // A fresh QuoteFile is returned so that lines, customer and date read before the failure
        // are not kept. The parse message adds the reader's line and column.
        QuoteFile failed;
        failed.parseError = xml.hasError() ? QStringLiteral("%1 (riga %2, colonna %3)")
                                                 .arg(xml.errorString())
                                                 .arg(xml.lineNumber())
                                                 .arg(xml.columnNumber())
                                           : f.errorString();
        return failed;
    }
    return out;
}

} // namespace brevano::exchange
