#pragma once
#include "scenes/SceneAnimationFrame.h"
#include "scenes/SceneNodeRecord.h"
#include "tools/SampleSceneDescription.h"

#include <functional>
#include <string>
#include <vector>

namespace sampledata {

// A line of words written on a picture of the sample tree: its text and its box as fractions of the
// picture (0 .. 1 across from its left edge and down from its top), as far as the line's letters
// reach (its width, from its tallest letter's top to its lowest letter's foot).
struct SampleWords {
    std::string text;
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The lines of words the tree writes on the picture of a scene or close-up by its resource id
// ("IMAGE_" may be left out): a background's caption, an object's or a pick-up's label, a way's
// sign, a frame's number; laid out as the tree's writer lays them out for the scenes of the scene
// folder it reads by default (and the plain scenes of the game's table), with the default font.
// Empty for a picture with no words and for any picture that is no scene's.
std::vector<SampleWords> SamplePictureWords(const std::string& imageId);

// Writes the sample scenes into a data tree: for every scene of the description, and a plain scene
// for every id of the game's scene table the description leaves out (and for "SCENE_DEFAULT"), the
// folder "Res/Scenes/<id>/" with its scene file "scene_base.btl", its resource group "resources.xml"
// and one labelled placeholder picture per object in "pictures/"; each close-up of a scene gets the
// same in the folder "closeups/<close-up id>/" of its scene, where the scene loads it. So every scene
// id of the game can be entered, and the described scenes are joined by teleports that a player
// walks by clicking. A scene with media also gets their files: its movies in "video/", the
// animation files of its frame players in "Animations/" and the location's own vertex animations in
// "VAO/" (which its close-ups play too). The inventory items named by the description and by its pick-up
// objects get their two pictures in the item folder "Res/images/InvItems/", the item's name written
// on them.
class SampleSceneWriter {
public:
    // The design area every scene fills.
    static constexpr float kDesignWidth = 1280.0f;
    static constexpr float kDesignHeight = 768.0f;
    // The two sizes of every item picture, small (inventory cells) and large (the held item).
    static constexpr int kItemSizes[] = {64, 128};

    // The described scenes followed by the plain ones, in writing order, and the items that get
    // pictures. False, with errorText(), when a teleport leads to a scene that is neither described
    // nor in the table, a close-up catcher opens a close-up its scene does not have, or a vertex
    // animation or particle effect names one the tree does not have.
    bool collect(const SampleSceneDescription& description);
    // Writes every collected scene under `root`; `ttf` is the TrueType font the labels are drawn
    // with. False, with errorText(), when a file cannot be made.
    bool write(const std::string& root, const std::string& ttf);

    const std::vector<SampleSceneDescription::Scene>& scenes() const { return m_scenes; }
    // The item ids of the description's "item" statements, then those of its pick-up objects not
    // named before.
    const std::vector<std::string>& items() const { return m_items; }
    const std::string& errorText() const { return m_error; }

    // The plain scene of a table id (or of "SCENE_DEFAULT"): a background naming it and its kind,
    // the objects a classic hidden-object scene is to find, and teleports back to its parent or back
    // scene and to "SCENE_DEFAULT".
    static SampleSceneDescription::Scene plainScene(const std::string& id);
    // The scene file's nodes: the background first, then per object a plain sprite, a "PickUpObj"
    // with its picture, a "CatcherClick" or a "CatcherCloseUp", for a teleport a sign picture and
    // the "CatcherTeleport" catcher over it, or the node of a scene medium (mediaNode).
    static std::vector<Tide::SceneNodeRecord> nodesOf(const SampleSceneDescription::Scene& scene);
    // The close-up file's nodes: its picture in the middle of the design area, then its objects.
    static std::vector<Tide::SceneNodeRecord> nodesOf(const SampleSceneDescription::Scene& scene,
                                                      const SampleSceneDescription::CloseUp& closeUp);
    // The resource id of an object's picture: "IMAGE_SAMPLE_" + scene id + "_" + object name.
    static std::string imageId(const std::string& sceneId, const std::string& objectName);
    // The same for an object of a close-up: "IMAGE_SAMPLE_" + scene id + "_" + close-up id + "_" +
    // object name.
    static std::string imageId(const std::string& sceneId, const std::string& closeUpId,
                               const std::string& objectName);
    // The node of a scene medium: "VertexAnimObj" (the animation by name; "VertexAnimObjLm" when it
    // flickers), "MagicParticleObj" (the effect by name), "LightMap" (additive, with its glow
    // picture), "MovieObj" (the movie of the scene's "video" folder by name), "ImageAnim" (the frames
    // of the animation file named after the player, in its play order) or "CrossFadeObj" (its fades
    // only; nodesOf puts its two glows before it). `image` makes the resource id of a picture of the
    // scene.
    static Tide::SceneNodeRecord mediaNode(const std::function<std::string(const std::string&)>& image,
                                           const SampleSceneDescription::Object& object);
    // The frames of a frame player, as its animation file lists them: the picture of each frame, all
    // centred on the player's place at its size. A player of a close-up (`closeUp`) shows the
    // close-up's pictures; its file lies beside the scene's own.
    static std::vector<Tide::SceneAnimationFrame>
    framesOf(const SampleSceneDescription::Scene& scene, const SampleSceneDescription::Object& player,
             const SampleSceneDescription::CloseUp* closeUp = nullptr);
    // The object name of glow 1 or 2 of a cross-fade: the name + "-1_sm" or "-2_sm".
    static std::string crossFadeImageName(const std::string& crossFade, int image);
    // The resource id of frame `frame` (from 0) of a frame player.
    static std::string frameImageId(const std::string& sceneId, const std::string& player, int frame);
    // The animation file of a frame player in a scene folder: "Animations/" + player + ".btl".
    static std::string animationFilePath(const std::string& sceneFolder, const std::string& player);
    // A short looping movie of moving water, a little different for every name (Ogg Theora).
    static std::string movieBytes(const std::string& name);
    // Whether a catcher shows its node's picture: a search takes every node whose name ends in "_c"
    // as a place to use its objects on, and shows the node's picture there. Such a catcher gets a
    // clear picture, so that it stays as unseen as any other catcher.
    static bool showsClearPicture(const SampleSceneDescription::Object& object);
    // The words on a teleport's sign: "to" and the name a player reads for the scene it leads to.
    static std::string signText(const std::string& target);
    // The words on an item's pictures: its name, on two lines when long.
    static std::string itemLabel(const std::string& itemId);
    // Every text written on the pictures of a scene and its close-ups: captions, labels, signs.
    static std::vector<std::string> shownTexts(const SampleSceneDescription::Scene& scene);
    // The picture's file name in the scene's "pictures" folder.
    static std::string pictureFile(const std::string& objectName);
    // An item picture's path in the tree: "res/images/invitems/" + id + size + ".png".
    static std::string itemPicturePath(const std::string& itemId, int size);

    // Every picture of a scene and its close-ups with words on it, by resource id (without
    // "IMAGE_"): where its words lie (see SamplePictureWords).
    static std::vector<std::pair<std::string, std::vector<SampleWords>>>
    wordsOf(const SampleSceneDescription::Scene& scene, const std::string& ttf);

private:
    bool fail(const std::string& message);
    bool writeScene(const std::string& root, const SampleSceneDescription::Scene& scene,
                    const std::string& ttf);
    bool writeItems(const std::string& root, const std::string& ttf);
    // What the scene's media need beside its scene file: the animation files of its frame players,
    // its movies in "video/" and, when it plays one of them, the location's own vertex animations.
    bool writeMedia(const std::string& folder, const SampleSceneDescription::Scene& scene);

    std::vector<SampleSceneDescription::Scene> m_scenes;
    std::vector<std::string> m_items;
    std::string m_error;
};

} // namespace sampledata
