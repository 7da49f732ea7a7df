#pragma once
// An amount of euros as whole cents. Amounts are made from a double in one
// place (fromDouble), which rounds halves away from zero; sums and
// differences are then exact, and the double is taken back only where a
// Double column is written or an old formula needs it.
#include <QString>
#include <QtGlobal>

namespace brevano {

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    // The amount rounded to the cent, halves away from zero (2,675 gives
    // 2,68, -2,675 gives -2,68). The half is judged on the value's decimal
    // form of 15 significant digits (the number-format module's rounding), so
    // an amount typed as 1,005 rounds up although its binary double lies just
    // below the half. A value that is not finite gives zero.
    static Money fromDouble(double amount);

    constexpr qint64 cents() const { return m_cents; }
    double toDouble() const { return static_cast<double>(m_cents) / 100.0; }
    constexpr bool isZero() const { return m_cents == 0; }
    constexpr bool isNegative() const { return m_cents < 0; }

    // The amount times a quantity or a rate, rounded as fromDouble does.
    Money times(double quantity) const;
    Money percent(double rate) const; // rate in %, 20 for 20 %

    // Texts through the number-format module: a pattern such as
    // "###,###,##0.00", the "###,###,##0.00" amount, the plain number form.
    QString format(const QString &pattern) const;
    QString amountText() const;
    QString plainText() const;

    constexpr Money operator-() const { return Money(-m_cents); }
    constexpr Money &operator+=(Money o)
    {
        m_cents += o.m_cents;
        return *this;
    }
    constexpr Money &operator-=(Money o)
    {
        m_cents -= o.m_cents;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return Money(a.m_cents + b.m_cents); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a.m_cents - b.m_cents); }
    friend constexpr Money operator*(Money a, qint64 n) { return Money(a.m_cents * n); }
    friend constexpr bool operator==(Money a, Money b) { return a.m_cents == b.m_cents; }
    friend constexpr bool operator!=(Money a, Money b) { return a.m_cents != b.m_cents; }
    friend constexpr bool operator<(Money a, Money b) { return a.m_cents < b.m_cents; }
    friend constexpr bool operator<=(Money a, Money b) { return a.m_cents <= b.m_cents; }
    friend constexpr bool operator>(Money a, Money b) { return a.m_cents > b.m_cents; }
    friend constexpr bool operator>=(Money a, Money b) { return a.m_cents >= b.m_cents; }

private:
    constexpr explicit Money(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};

} // namespace brevano
