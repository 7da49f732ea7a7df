/*
 * Builds the fixed-width records of a Ri.Ba. CBI file and turns them into bytes. cbiRecords writes
 * one header, seven records per instalment and one trailer. Each record is built by joining fields
 * that alpha, num, ddmmyy and blanks bring to their exact widths, and finish brings the whole
 * record to 120 characters. The helpers foldAscii, supportName, paymentReason and splitProvince
 * prepare texts both for these records and for the code that fills CbiInstalment.
 */
#include "riba/cbifile.h"

namespace brevano::riba {

namespace {

// A text left-aligned in width characters, folded and cut.
QString alpha(const QString &text, int width)
{
    // The text is folded first, then cut, then padded, so an accent dropped by folding never
    // leaves a gap. For example, alpha("Città", 3) gives "Cit".
    return foldAscii(text).left(width).leftJustified(width, u' ');
}

// A number right-aligned with zeros in width digits.
QString num(qint64 value, int width)
{
    // The value loses its sign, is padded with zeros to width, and keeps only its last width
    // digits when longer. For example, num(12345, 3) gives "345".
    return QStringLiteral("%1").arg(qAbs(value), width, 10, QLatin1Char('0')).right(width);
}

QString ddmmyy(const QDate &date)
{
    // An invalid date becomes "000000", so the field keeps its six characters.
    return date.isValid() ? date.toString(QStringLiteral("ddMMyy")) : QString(6, u'0');
}

QString blanks(int n)
{
    return QString(n, u' ');
}

// Record type and progressive number: positions 1 to 10.
QString head(const char *type, int progressive)
{
    // A blank, the two-character type and seven digits make ten characters. For progressive 3 of
    // type "14" this gives " 140000003".
    return u' ' + QString::fromLatin1(type) + num(progressive, 7);
}

// Positions 4 to 45 of IB and EF.
QString envelope(const CbiFile &f)
{
    // The fields take 5 + 5 + 6 + 20 + 6 = 42 characters, which fill positions 4 to 45 after the
    // blank and "IB" or "EF".
    return alpha(f.creditor.sia, 5) + alpha(f.creditor.abi, 5) + ddmmyy(f.created) + alpha(f.support, 20) + blanks(6);
}

QString finish(QString record)
{
    // A short record is padded with blanks and a long one is cut, so every record is exactly
    // kRecordLength characters.
    return record.leftJustified(kRecordLength, u' ').left(kRecordLength);
}

} // namespace

QString foldAscii(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Decomposition splits a letter such as "è" into "e" and a combining accent; the filter below
    // then drops the accent and keeps the letter.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    for (const QChar c : decomposed) {
        const char16_t u = c.unicode();
        const bool alnum = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        const bool sign = u == u'.' || u == u',' || u == u'-' || u == u'/' || u == u'\'' || u == u'&';
        if (alnum || sign)
            out.append(c);
        else if (u == u' ' || u == u'\t' || u == u'\r' || u == u'\n')
            out.append(u' ');
        else if (u == 0x2019 || u == 0x2018)
            out.append(u'\'');
    }
    return out;
}

QString supportName(const QDateTime &when, const QString &sia)
{
    // Twelve digits of date and time plus the five-character SIA code make 17 characters, within
    // the 20 of the support field.
    return when.toString(QStringLiteral("ddMMyyHHmmss")) + sia.trimmed();
}

QString paymentReason(qint64 invoiceNumber, const QDate &invoiceDate)
{
    return QStringLiteral("Fatt. %1 del %2").arg(invoiceNumber).arg(invoiceDate.toString(QStringLiteral("dd/MM/yy")));
}

void splitProvince(const QString &city, QString *town, QString *province)
{
    QString t = city.trimmed();
    QString p;
    const auto isProvince = [](const QString &s) { return s.size() == 2 && s.at(0).isLetter() && s.at(1).isLetter(); };
    if (t.endsWith(u')')) {
        const qsizetype open = t.lastIndexOf(u'(');
        // For "Milano (MI)", open is 7 and mid(8, 2) is "MI", so the town becomes "Milano". When
        // the parentheses hold anything other than two letters, the text is left whole.
        const QString inside = open >= 0 ? t.mid(open + 1, t.size() - open - 2).trimmed() : QString();
        if (isProvince(inside)) {
            p = inside.toUpper();
            t = t.left(open).trimmed();
        }
    } else {
        const qsizetype space = t.lastIndexOf(u' ');
        const QString last = space > 0 ? t.mid(space + 1) : QString();
        // The bare form requires an upper-case pair. The parenthesised form accepts either case
        // and upper-cases it.
        if (isProvince(last) && last == last.toUpper()) {
            p = last;
            t = t.left(space).trimmed();
        }
    }
    if (town)
        *town = t;
    if (province)
        *province = p;
}

QStringList cbiRecords(const CbiFile &f)
{
    const Creditor &c = f.creditor;
    QStringList records;
    records.append(finish(u' ' + QStringLiteral("IB") + envelope(f) + blanks(68) + u'E'));
    qint64 total = 0;
    int n = 0;
    // n is both the count of instalments and the progressive shared by an instalment's seven
    // records; total adds up the amounts in cents for the trailer.
    for (const CbiInstalment &i : f.instalments) {
        ++n;
        total += i.cents;
        records.append(finish(head("14", n) + blanks(12) + ddmmyy(i.due) + QStringLiteral("30000") + num(i.cents, 13)
                              + u'-' + alpha(c.abi, 5) + alpha(c.cab, 5) + alpha(c.account, 12) + alpha(i.debtorAbi, 5)
                              + alpha(i.debtorCab, 5) + blanks(12) + alpha(c.sia, 5) + u'4'
                              + alpha(QString::number(i.customerCode), 16) + blanks(6) + u'E'));
        records.append(finish(head("20", n) + alpha(c.name, 24) + alpha(c.address, 24) + alpha(c.postcodeTown, 24)
                              + alpha(c.vatNumber, 24)));
        // The debtor's name is folded once and split over two 30-character fields, so a name up to
        // 60 characters is kept whole.
        const QString name = foldAscii(i.debtorName);
        records.append(
            finish(head("30", n) + alpha(name.left(30), 30) + alpha(name.mid(30), 30) + alpha(i.debtorTaxCode, 16)));
        records.append(finish(head("40", n) + alpha(i.debtorAddress, 30) + alpha(i.debtorPostcode, 5)
                              + alpha(i.debtorTown, 23) + alpha(i.debtorProvince, 2) + alpha(i.debtorBank, 50)));
        const QString reason = foldAscii(paymentReason(i.invoiceNumber, i.invoiceDate));
        records.append(finish(head("50", n) + alpha(reason.left(40), 40) + alpha(reason.mid(40), 40) + blanks(10)
                              + alpha(c.taxCode, 16)));
        records.append(finish(head("51", n) + num(i.invoiceNumber, 10) + alpha(c.shortName, 20)));
        records.append(finish(head("70", n)));
    }
    // The trailer repeats the envelope and adds the number of instalments, the total in cents, 15
    // zeros and the record count 7n + 2. With 3 instalments that count is 23: the header, 21
    // instalment records and the trailer.
    records.append(finish(u' ' + QStringLiteral("EF") + envelope(f) + num(n, 7) + num(total, 15) + QString(15, u'0')
                          + num(7 * qint64(n) + 2, 7) + blanks(24) + u'E'));
    return records;
}

QByteArray cbiContent(const QStringList &records)
{
    QByteArray out;
    out.reserve(records.size() * (kRecordLength + 2));
    for (const QString &r : records) {
        // Every field has gone through alpha, num, ddmmyy or blanks, so the record is ASCII and
        // each character becomes one byte.
        out.append(r.toLatin1());
        out.append("\r\n");
    }
    return out;
}

} // namespace brevano::riba
