#pragma once
#include "engine/KObjectBase.h"
#include "engine/KTextEncoding.h"

#include <cstdint>
#include <memory>

class KTextFace;
class KGraphic;
class KBatch;

// Told around the caret character while a line is drawn with a caret: phase 0 just before that
// character is drawn, 1 just after, 2 when the line is finished; the rectangle is the caret cell.
typedef void (*KTextCaretCallback)(KTextFace* face, void* userData, int phase, float left, float top,
                                   float right, float bottom);

// Block styles of the text-block operations.
enum KTextBlockStyle {
    K_TEXT_LEFT = 0,
    K_TEXT_RIGHT = 1,
    K_TEXT_CENTERED = 2,
    K_TEXT_JUSTIFIED = 3,           // justified by spaces
    K_TEXT_JUSTIFIED_CHARS = 4,     // justified by characters, breaking anywhere
    K_TEXT_JUSTIFIED_CHARS_RAW = 5, // the same, spaces at line ends kept
};

// What one call of layoutTextBlock does with the lines it finds.
enum KTextLayoutMode {
    K_LAYOUT_HEIGHT = 0,
    K_LAYOUT_DRAW = 1,
    K_LAYOUT_DRAW_CARET = 2,
    K_LAYOUT_CARET_POSITION = 3,
    K_LAYOUT_HIT_TEST = 4,
    K_LAYOUT_WIDEST_LINE = 5,
};

// A text face: measures and draws single lines and whole blocks of text in one font. The bitmap
// face (KText) and the TrueType face (KTrueText) differ only in where their glyphs come from, so
// the single-line rules and the block layout live here, over the glyph metrics each face gives.
// Positions are pixels; "spacing" is extra advance after every character; an encoding of -1
// means the face class's default encoding. Main thread only.
class KTextFace : public KObjectBase {
public:
    ~KTextFace() override;

    virtual int getDefaultEncoding() = 0;
    virtual int getHeight() = 0;
    virtual float getStringWidth(const char* text, float spacing = 0, float scale = 1.0f, int encoding = -1);
    // The first `count` characters, in the default encoding.
    virtual float getNStringWidth(const char* text, long count, float spacing = 0, float scale = 1.0f);
    virtual float getCharWidth(int32_t codePoint, float spacing = 0);
    virtual float getCharKerning(int32_t codePoint);
    virtual void setColor(float r, float g, float b, float a) = 0;
    virtual void setBlend(float blend) = 0;
    virtual void setAlphaMode(int mode) = 0;

    virtual void drawNumberFromLeft(long number, int x, int y, float spacing = 0);
    virtual void drawStringFromLeft(const char* text, int x, int y, float spacing = 0, int encoding = -1);
    virtual void drawNumberFromRight(long number, int x, int y, float spacing = 0);
    virtual void drawStringFromRight(const char* text, int x, int y, float spacing = 0);
    virtual void drawNumberCentered(long number, int x1, int x2, int y, float spacing = 0);
    virtual void drawStringCentered(const char* text, int x1, int x2, int y, float spacing = 0);
    virtual void drawStringClipped(const char* text, int x1, int y1, int x2, int y2, int xOffset, int yOffset,
                                   float spacing = 0, long caretIndex = -1,
                                   KTextCaretCallback caret = nullptr, void* userData = nullptr,
                                   int encoding = -1);
    virtual bool getCharXPosition(const char* text, int x1, int x2, int xOffset, float spacing, long index,
                                  int* left, int* right, int encoding = -1);
    virtual long getCharIndexAtX(const char* text, int x1, int x2, int xOffset, float spacing, int x,
                                 bool clamp = true, int encoding = -1);

    virtual void drawNumberFromLeftF(long number, float x, float y, float spacing = 0, float scale = 1.0f);
    virtual void drawStringFromLeftF(const char* text, float x, float y, float spacing = 0,
                                     float scale = 1.0f, int encoding = -1);
    virtual void drawNumberFromRightF(long number, float x, float y, float spacing = 0);
    virtual void drawStringFromRightF(const char* text, float x, float y, float spacing = 0);
    virtual void drawNumberCenteredF(long number, float x1, float x2, float y, float spacing = 0);
    virtual void drawStringCenteredF(const char* text, float x1, float x2, float y, float spacing = 0);
    virtual void drawStringClippedF(const char* text, float x1, float y1, float x2, float y2, float xOffset,
                                    float yOffset, float spacing = 0, long caretIndex = -1,
                                    KTextCaretCallback caret = nullptr, void* userData = nullptr,
                                    int encoding = -1);
    virtual bool getCharXPositionF(const char* text, float x1, float x2, float xOffset, float spacing,
                                   long index, float* left, float* right, int encoding = -1);
    virtual long getCharIndexAtXF(const char* text, float x1, float x2, float xOffset, float spacing, float x,
                                  bool clamp = true, int encoding = -1);

    virtual bool hasCharacter(int32_t codePoint) = 0;
    virtual float getLineSpacing() = 0;
    virtual void setLineSpacing(float spacing) = 0;
    // Extra advance after each space (justification sets it per line).
    virtual void setSpaceWidth(float extra) = 0;

    // A negative line height means the face's height.
    virtual void drawTextBlock(const char* text, int x1, int x2, int y, int style, float spacing = 0,
                               float lineHeight = -1);
    virtual int getTextBlockWidth(const char* text, int x1, int x2, int y, int style, float spacing = 0,
                                  float lineHeight = -1);
    virtual int getTextBlockHeight(const char* text, int x1, int x2, int y, int style, float spacing = 0,
                                   float lineHeight = -1);
    virtual void drawTextBlockWithCaret(const char* text, int x1, int y1, int x2, int y2, int style,
                                        int xOffset, int yOffset, float spacing, long caretIndex,
                                        KTextCaretCallback caret, void* userData, float lineHeight = -1);
    virtual bool getTextBlockCaretPosition(const char* text, int x1, int y1, int x2, int y2, int style,
                                           int xOffset, int yOffset, float spacing, long caretIndex,
                                           int* left, int* top, int* right, int* bottom,
                                           float lineHeight = -1);
    // The index of the character under (x, y), -1 for none.
    virtual long getTextBlockIndexAt(const char* text, int x1, int y1, int x2, int y2, int style, int xOffset,
                                     int yOffset, float spacing, int x, int y, float lineHeight = -1);

    // The batch every face queues its glyphs into: 200 quads, made by the first face that needs
    // it from the chosen renderer, kept until a face needs it under another renderer's window.
    // Null while no renderer exists.
    static KBatch* sharedTextBatch();

protected:
    // Makes the shared batch, or gives it its arrays again; faces call it when they get pictures.
    static void prepareTextBatch();

    // Where one glyph comes from and how it moves the pen, as both faces describe it.
    struct Glyph {
        KGraphic* page = nullptr;
        float srcLeft = 0, srcTop = 0, srcRight = 0, srcBottom = 0; // drawn area in the page
        float advance = 0;    // including the face's own per-page additions
        float kerning = 0;    // added to the pen before the glyph, unless it starts the string
        float leftOffset = 0; // from the pen to the glyph's left edge
        float topOffset = 0;  // from the line top to the glyph's top edge
        int pageIndex = 0;
    };

    // The glyph of a code point; false when it has none (nothing drawn, no advance).
    virtual bool findGlyph(int32_t codePoint, Glyph& glyph) = 0;

    // A face that calls keepGlyphs (once, when made) lets the single-line drawing keep what
    // findGlyph answers for the codes below 256, asked once per code, and promises to call
    // glyphsChanged whenever those answers may change (a new glyph table, page picture, page
    // offset or spacing, rebuilt pages); allGlyphsChanged does it for every face at once (a
    // class-wide switch). Other faces are asked for every character.
    void keepGlyphs() { m_keepsGlyphs = true; }
    void glyphsChanged();
    static void allGlyphsChanged();
    // The glyph of a code point as findGlyph gives it, through the kept glyphs where the face
    // keeps them: null when it has none, else the kept glyph or `scratch` filled by findGlyph.
    const Glyph* keptGlyph(int32_t codePoint, Glyph& scratch);
    // Whether the face can measure at all (a table or a font); called before every measure or
    // draw, so a face may (re)build its glyphs here.
    virtual bool prepareGlyphs() = 0;
    virtual float blendFactor() = 0;
    virtual float spaceExtra() = 0;
    // Scaled drawing: the bitmap face zooms its glyphs, the TrueType face draws them at zoom 1.
    virtual bool zoomsScaledGlyphs() = 0;

    // The text-block operations' common call, with the face's line spacing and height.
    float layoutBlock(const char* text, float x1, float y1, float x2, float y2, int style, int xOffset,
                      int yOffset, float spacing, float lineHeight, int mode, long* caretIndex,
                      KTextCaretCallback caret, void* userData, float queryX, float queryY, float* left,
                      float* top, float* right, float* bottom, bool* found);

private:
    // The glyphs of the codes below 256 as findGlyph gave them, each asked on first use.
    struct KeptGlyphs {
        static constexpr uint32_t kCodes = 256;
        enum : uint8_t { kNotAsked = 0, kNone = 1, kHas = 2 };
        // The count of class-wide changes when they were last asked.
        unsigned changes = 0;
        uint8_t state[kCodes] = {};
        Glyph glyphs[kCodes];
    };
    // Made on the first single-line drawing of a face that keeps its glyphs.
    KeptGlyphs* keptGlyphs();
    bool m_keepsGlyphs = false;
    std::unique_ptr<KeptGlyphs> m_keptGlyphs;
};

// Lays a text out in the box x1..x2 from y1, breaking lines at spaces (or anywhere once the text
// turns ideographic), keeping the pre-end characters off the start of a line, and then measures,
// draws, draws with a caret, finds the caret or finds the character at a point, by `mode`.
// Answers the widest line in mode 5, else the y below the last line. Every line takes at least
// one character, so any box, however narrow, ends the layout.
float layoutTextBlock(KTextFace* face, int encoding, const char* text, float x1, float y1, float x2, float y2,
                      int style, int xOffset, int yOffset, float spacing, float lineHeight, float lineSpacing,
                      int mode, long* caretIndex, KTextCaretCallback caret, void* userData, float queryX,
                      float queryY, float* caretLeft, float* caretTop, float* caretRight, float* caretBottom,
                      bool* found);

// The characters that may not begin a line (at most 256; more are cut). A count of 0 switches
// the rule off, as it is until the application sets the table.
void setTextPreEndSymbols(const int32_t* codePoints, int count);
// Copies at most `capacity` entries of the table into `out`; answers the table's count (0 while
// the rule is off).
int getTextPreEndSymbols(int32_t* out, int capacity);
