#pragma once
// Pieces shared by the registers' search frames: a read-only year field with
// its spin button, the "Ricerca per mese: " frame and the "Numerica: " frame.
#include <QDate>
#include <QGroupBox>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace brevano::ui {

// The spin button copies its value into the year field.
class YearChooser : public QWidget {
    Q_OBJECT
public:
    explicit YearChooser(QWidget *parent = nullptr);
    int year() const;
    void setYear(int year);
    QSpinBox *spin() const { return m_spin; }
    QLineEdit *field() const { return m_field; }

private:
    QLineEdit *m_field = nullptr;
    QSpinBox *m_spin = nullptr;
};

// Twelve month options "Gennaio" … "Dicembre", a year and "Cerca...".
class MonthSearchFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit MonthSearchFrame(QWidget *parent = nullptr);
    // Shown with today's year and month chosen.
    void start(const QDate &today);
    int month() const; // 1 for "Gennaio"
    int year() const { return m_year->year(); }
    QRadioButton *option(int month) const { return m_months[month - 1]; }
    YearChooser *yearChooser() const { return m_year; }

signals:
    void searchRequested();

private:
    QRadioButton *m_months[12] = {};
    YearChooser *m_year = nullptr;
};

// "Dal:" and "Al:" numbers, a year when the numbers restart every year, and
// "Cerca...". Hidden until its switch shows it.
class NumberRangeFrame : public QGroupBox {
    Q_OBJECT
public:
    NumberRangeFrame(bool withYear, QWidget *parent = nullptr);
    QLineEdit *fromField() const { return m_from; }
    QLineEdit *untilField() const { return m_until; }
    YearChooser *yearChooser() const { return m_year; } // none without a year

signals:
    void searchRequested();

private:
    QLineEdit *m_from = nullptr;
    QLineEdit *m_until = nullptr;
    YearChooser *m_year = nullptr;
};

} // namespace brevano::ui
