// Easing curves of tweens: a function of progress t in 0..1.
#pragma once

namespace lm {

enum class Easing { Linear, InExpo, OutExpo, InOutExpo, InQuad, OutQuad, InOutQuad };
double ease(Easing e, double t);  // t in 0..1 -> 0..1, ease(e,0)=0, ease(e,1)=1

}  // namespace lm
