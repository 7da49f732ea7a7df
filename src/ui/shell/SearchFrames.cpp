/*
 * Builds the registers' search pieces from plain widgets. YearChooser pairs a read-only field with
 * a spin box that feeds it. Both group boxes start hidden and emit searchRequested on "Cerca...",
 * and the register reads month, year and numbers from them.
 */
#include "ui/shell/SearchFrames.h"

#include "ui/shell/ActionToolbar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace brevano::ui {

YearChooser::YearChooser(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_field = new QLineEdit(this);
    m_field->setReadOnly(true);
    m_field->setMaxLength(4);
    m_field->setMaximumWidth(50);
    m_spin = new QSpinBox(this);
    // After setRange the spin holds 1900, the minimum, until setYear is called.
    m_spin->setRange(1900, 9999);
    m_spin->setMaximumWidth(20);
    layout->addWidget(m_field);
    layout->addWidget(m_spin);
    connect(m_spin, &QSpinBox::valueChanged, m_field, [this](int v) { m_field->setText(QString::number(v)); });
}

int YearChooser::year() const
{
    return m_spin->value();
}

void YearChooser::setYear(int year)
{
    m_spin->setValue(year);
    // The field is set here as well, because setValue emits valueChanged only on a change:
    // setYear(1900) on a new chooser would otherwise leave the field empty.
    m_field->setText(QString::number(year));
}

MonthSearchFrame::MonthSearchFrame(QWidget *parent) : QGroupBox(QStringLiteral("Ricerca per mese: "), parent)
{
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < 12; ++i) {
        m_months[i] = new QRadioButton(monthCaption(i + 1), this);
        // Six options per row: i = 7 (month 8) goes to row 1, column 1, and column 6 holds the
        // year and "Cerca...".
        grid->addWidget(m_months[i], i / 6, i % 6);
    }
    m_year = new YearChooser(this);
    auto *search = new QPushButton(QStringLiteral("Cerca..."), this);
    grid->addWidget(m_year, 0, 6);
    grid->addWidget(search, 1, 6);
    connect(search, &QPushButton::clicked, this, &MonthSearchFrame::searchRequested);
    hide();
}

void MonthSearchFrame::start(const QDate &today)
{
    m_year->setYear(today.year());
    // today.month() runs 1..12, and the index runs 0..11; checking one option unchecks the others,
    // because radio buttons sharing a parent are exclusive.
    m_months[today.month() - 1]->setChecked(true);
    show();
}

int MonthSearchFrame::month() const
{
    for (int i = 0; i < 12; ++i)
        if (m_months[i]->isChecked())
            return i + 1;
    // With no option checked, the month is 1.
    return 1;
}

NumberRangeFrame::NumberRangeFrame(bool withYear, QWidget *parent) : QGroupBox(QStringLiteral("Numerica: "), parent)
{
    auto *row = new QHBoxLayout(this);
    m_from = new QLineEdit(this);
    m_until = new QLineEdit(this);
    m_from->setMaxLength(6);
    m_until->setMaxLength(6);
    // Without a year, m_year stays null, so yearChooser() returns null.
    if (withYear)
        m_year = new YearChooser(this);
    auto *search = new QPushButton(QStringLiteral("Cerca..."), this);
    row->addWidget(new QLabel(QStringLiteral("Dal:"), this));
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("Al:"), this));
    row->addWidget(m_until);
    if (m_year)
        row->addWidget(m_year);
    row->addWidget(search);
    row->addStretch();
    connect(search, &QPushButton::clicked, this, &NumberRangeFrame::searchRequested);
    hide();
}

} // namespace brevano::ui
