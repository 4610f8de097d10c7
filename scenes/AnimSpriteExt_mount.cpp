/*
 * Builds a row of pictures and texts on a sprite and reports when the row has been drawn often
 * enough to be laid out. BuildParts first creates all parts through CreateImagePart and
 * CreateTextPart, since the row's start depends on the total width, and then attaches them from
 * left to right. An optional callback supplies the objects; without it plain sprites and texts are
 * made. Draw counts the drawings down to OnLayoutReady.
 */
#include "scenes/AnimSpriteExt_mount.h"

#include "framework/ObjScene.h"
#include "framework/Text.h"
#include "scenes/AnimSpriteExtTextWrap.h"
#include "scenes/CreateObjectToVectorCallBack.h"

namespace Tide {

AnimSpriteExt_mount::AnimSpriteExt_mount(ObjScene* scene) : AnimSpriteExt(scene) {
    mTypeTag = L"AnimSpriteExt_mount";
}

// ---- Drawing ----

void AnimSpriteExt_mount::Draw(Graphics& g) {
    AnimSprite::Draw(g);
    // The countdown runs 2, 1, 0 over three drawings and then rests at -1, which keeps
    // OnLayoutReady from being called again.
    if (m_drawCountdown < 0) return;
    // By the third drawing every part has been measured and drawn once.
    if (m_drawCountdown == 0) OnLayoutReady();
    --m_drawCountdown;
}

// ---- Mounted rows ----

AnimSprite* AnimSpriteExt_mount::CreateImagePart(const MountPart& part,
                                                 CreateObjectToVectorCallBack* callback) {
    AnimSprite* sprite =
        callback != nullptr ? callback->CreateSprite(mScene, part.name) : new AnimSprite(mScene);
    // The callback may decline by returning null; BuildParts then treats the part as a gap.
    if (sprite == nullptr) return nullptr;
    sprite->SetLayer(mLayer);
    mScene->AddToRender(sprite, mRenderGroup);
    sprite->SetPosition(0.0f, 0.0f);
    if (part.animated) {
        // The animation stands on its first frame.
        sprite->PlayAnimation(part.image, true);
        sprite->StopAnimation();
    } else {
        sprite->SetImage(part.image, 0);
        sprite->SetCel(part.cel);
    }
    // BuildParts reads this width back when it lays out the row.
    sprite->SetSize(part.width, part.height);
    return sprite;
}

Text* AnimSpriteExt_mount::CreateTextPart(const MountPart& part, CreateObjectToVectorCallBack* callback) {
    Text* text = callback != nullptr ? callback->CreateLetter(mScene, part.name) : new Text(mScene);
    if (text == nullptr) return nullptr;
    text->SetLayer(mLayer);
    mScene->AddToRender(text, mRenderGroup);
    // A size of 0 or less keeps the font's own size.
    text->SetFont(part.font, part.fontSize > 0.0f ? part.fontSize : -1.0f);
    text->SetSpacing(part.letterSpacing);
    text->SetAlignment(0);
    if (part.textIsKey)
        text->SetTextId(part.text);
    else
        text->SetText(part.text);
    text->SetPosition(0.0f, 0.0f);
    // Measured last, because the result depends on the font, size, spacing and text set above.
    text->SetSize(MeasuredTextWidth(*text), part.textHeight);
    return text;
}

float AnimSpriteExt_mount::BuildParts(const std::vector<MountPart>& parts, float anchorX, float spacing,
                                      CreateObjectToVectorCallBack* callback) {
    // Returning here keeps parts.size() - 1 and widths.front() below valid.
    if (parts.empty()) return 0.0f;
    // Down while parts are created and attached, so IsAttachingParts tells code called in between
    // that the row is unfinished.
    m_attachParts = false;
    std::vector<BaseGameObj*> objects;
    std::vector<float> widths;
    objects.reserve(parts.size());
    widths.reserve(parts.size());
    for (const MountPart& part : parts) {
        BaseGameObj* obj = nullptr;
        if (part.type == MountPart::kPicture)
            obj = CreateImagePart(part, callback);
        else if (part.type == MountPart::kText)
            obj = CreateTextPart(part, callback);
        objects.push_back(obj);
        // A null entry keeps objects, widths and parts on the same index. It takes its gapWidth,
        // whether it is a real gap or a part that was not created.
        widths.push_back(obj != nullptr ? obj->GetWidth() : part.gapWidth);
    }
    // Widths of 100, 20 and 60 with a spacing of 10 give 2 * 10 + 180 = 200.
    float total = spacing * static_cast<float>(parts.size() - 1);
    for (float w : widths)
        total += w;

    const FPoint anchor = LocalToWorld(anchorX, 0.0f);
    // The x value is the centre of a part. In the same example around an anchor of 640 the centres
    // are 640 - 100 + 50 = 590, then 660, then 710, and the row ends at 740, which is 100 right of
    // the anchor.
    float x = anchor.x - total / 2.0f + widths.front() / 2.0f;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (objects[i] != nullptr) {
            // The row is stepped in world units and each centre is turned back into the mount's
            // own coordinates for attaching. The part's y is used as a local offset unchanged.
            const FPoint local = WorldToLocal(x, anchor.y);
            objects[i]->AttachTo(this, false, false, true, true, local.x, parts[i].y);
        }
        if (i + 1 < parts.size()) x += widths[i] / 2.0f + spacing + widths[i + 1] / 2.0f;
    }
    m_attachParts = true;
    return total;
}

} // namespace Tide
