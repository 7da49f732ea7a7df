#pragma once
// The electronic invoice (FatturaPA, format FPR12, version 1.2) of one stored
// invoice: the checks that stop it when data is missing, and the XML text.
#include "einvoice/einvoiceinput.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace brevano::einvoice {

// One DatiRiepilogo: a rate, and at 0 % a nature.
struct RateSummary {
    double rate = 0;
    QString nature;
    Money taxable;
    Money vat;
};

// The stamp duty: lines at 0 % of the stamp natures adding up to more than this.
inline constexpr qint64 kStampThresholdCents = 7747;
inline constexpr qint64 kStampDutyCents = 200;
// The amount of the lines at 0 % whose nature (as natureOf gives it) carries the stamp.
Money stampBase(const EInvoiceInput &input);
bool stampDutyApplies(const EInvoiceInput &input);

struct EInvoiceDocument {
    // What is missing or wrong, each naming where to put it right; when any,
    // there is no XML.
    QStringList problems;
    QString documentType; // TD01, TD24 or TD04
    // As written: a credit note's amounts made positive.
    QList<RateSummary> summaries;
    bool stampDuty = false;
    QByteArray xml; // UTF-8
};

// The problems only (the same checks buildEInvoice makes).
QStringList einvoiceProblems(const EInvoiceInput &input);
// progressive: ProgressivoInvio, five letters or digits.
EInvoiceDocument buildEInvoice(const EInvoiceInput &input, const QString &progressive);

// The country and code of the sender (IdTrasmittente), as the file name uses them.
QString senderCountry(const CompanyData &company);
QString senderCode(const CompanyData &company);
// "IT01234567890_00001.xml".
QString einvoiceFileName(const CompanyData &company, const QString &progressive);

} // namespace brevano::einvoice
