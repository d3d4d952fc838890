/*
 * Converts linear progress into eased progress by choosing one of tweeny's curves. Every curve
 * runs from 0 to 1, so the result is a fraction for the caller to blend with.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

namespace {
template <class E>
float Run(float t) {
    return E::template run<float>(t, 0.0f, 1.0f);
}
}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    using E = tweeny::easing;
    // At t = 0.5 InQuad gives 0.25 and OutQuad 0.75. The Back curves leave the range 0 to 1 on
    // their way, so callers must not rely on a bounded result.
    switch (ease) {
        case Ease::Linear: return Run<E::linearEasing>(t);
        case Ease::InQuad: return Run<E::quadraticInEasing>(t);
        case Ease::OutQuad: return Run<E::quadraticOutEasing>(t);
        case Ease::InOutQuad: return Run<E::quadraticInOutEasing>(t);
        case Ease::InCubic: return Run<E::cubicInEasing>(t);
        case Ease::OutCubic: return Run<E::cubicOutEasing>(t);
        case Ease::InOutCubic: return Run<E::cubicInOutEasing>(t);
        case Ease::InSine: return Run<E::sinusoidalInEasing>(t);
        case Ease::OutSine: return Run<E::sinusoidalOutEasing>(t);
        case Ease::InOutSine: return Run<E::sinusoidalInOutEasing>(t);
        case Ease::InExpo: return Run<E::exponentialInEasing>(t);
        case Ease::OutExpo: return Run<E::exponentialOutEasing>(t);
        case Ease::InBack: return Run<E::backInEasing>(t);
        case Ease::OutBack: return Run<E::backOutEasing>(t);
        case Ease::OutBounce: return Run<E::bounceOutEasing>(t);
    }
    // Reached only by a value outside the enumeration, which then eases linearly.
    return t;
}

}  // namespace engine
