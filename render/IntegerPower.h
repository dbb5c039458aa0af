#pragma once
// r^exponent by repeated squaring: a plain power with an integral exponent,
// as the bubble's shape raises rs/R to its exponent n.

template <class Real>
Real IntegerPower(Real r, unsigned exponent) {
  Real result = 1;
  while (exponent != 0) {
    if (exponent & 1u) result *= r;
    r *= r;
    exponent >>= 1;
  }
  return result;
}
