#pragma once
#include <vector>

class KGraphic;
class KStage;
class KWindow;

// The program's drawing settings of one model: the texture every part is drawn with, an overall
// alpha and one alpha per frame, the cull mode and the texture's wrap mode. The scene framework's
// vertex-animated objects hold one per animation.
class QuenModelBase {
public:
    QuenModelBase() = default;
    virtual ~QuenModelBase() = default;

    // Draws `frame`; the stage and the nine transform values are the caller's business.
    virtual void drawModel(KWindow* window, KStage* stage, float frame, const float* transform) = 0;

    void setAlpha(float alpha) { m_alpha = alpha; }
    void setTexture(KGraphic* texture, int wrapMode) {
        m_texture = texture;
        m_wrapMode = wrapMode;
    }
    // 0 none, 1 and 2 the two front-face orders of KWindow::begin3D.
    void setCullMode(int cullMode) { m_cullMode = cullMode; }
    // Replaces the per-frame alphas (one per frame).
    void setFrameAlphas(const float* alphas, int count) {
        m_frameAlphas.assign(alphas, alphas + (alphas != nullptr && count > 0 ? count : 0));
    }
    bool getDepthFlag() const { return m_depthFlag; }

protected:
    KGraphic* m_texture = nullptr;
    float m_alpha = 1;
    int m_cullMode = 2;
    int m_wrapMode = 0;
    std::vector<float> m_frameAlphas;
    bool m_depthFlag = false;
};
