#pragma once
// The timing of one tip: shown after timeStartShow seconds, for timeHide
// seconds. A plain record a level file writes inside the tip's fields.
namespace kelvadi {

struct TutorialEmpty {
    float timeStartShow = 1;
    float timeHide = 5;

    template <typename V>
    void Reflect(V& v) {
        v("timeStartShow", timeStartShow);
        v("timeHide", timeHide);
    }
};

}  // namespace kelvadi
