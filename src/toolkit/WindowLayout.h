#pragma once

// The main window as it was designed, on its 800 x 600 background (Imageback).
// The background draws the menu buttons, the read-outs' plaques, the gauges'
// slots and the field's frame at these places; the window makes its widgets
// there, and when it centres the background it keeps every widget at its
// place over it (TMainForm::FormResize). Plain numbers, read by the pictures
// (src/art), the widgets and the layout alike.
namespace tottle::layout {

struct Place {
    int x, y;
};

struct Box {
    int x, y, w, h;
    constexpr Place place() const { return {x, y}; }
};

// The background; the window centres it.
inline constexpr Box Imageback{0, 0, 800, 600};

// The playing field, black in the background inside its frame. It is made at
// PanelSpelMadeAt, and the first layout moves it into the frame.
inline constexpr Box PanelSpel{180, 20, 440, 560};
inline constexpr Place PanelSpelMadeAt{184, 8};

// The menu: the buttons drawn in the background and the click areas over them.
inline constexpr Box ImageStart{12, 28, 136, 56};
inline constexpr Box ImageHigh{14, 116, 129, 71};
inline constexpr Box ImageMazes{15, 227, 125, 75};
inline constexpr Box ImageCredit{15, 328, 126, 64};
inline constexpr Box ImageQuit{14, 416, 126, 47};

// "Pause (P)", on the night ribbon at the top left.
inline constexpr Box Labelpause{21, 1, 103, 24};

// The read-outs, each on its plaque.
inline constexpr Box Point{669, 459, 108, 31};
inline constexpr Box LevelText{686, 495, 75, 28};

// "Sound off (M)", shown while M has muted the sound: on the background below
// the read-outs' plaque and left of the duck, where nothing else is drawn.
// Its text's height is the font's; h is the room the text has there.
inline constexpr Box Labelsound{636, 538, 90, 20};

// The gauges. The balloons' gauge is made a pixel lower than its slot; the
// layout keeps it in the slot, at GaugeAmLaidOut.
inline constexpr Box Gauge{70, 535, 83, 17};
inline constexpr Box GaugeAm{70, 496, 83, 17};
inline constexpr Place GaugeAmLaidOut{GaugeAm.x, GaugeAm.y - 1};

// The panels shown over the field: made at these places, then centred in the
// window, PanelsAboveMiddle pixels higher than its middle.
inline constexpr Box PanelCredit{208, 300, 400, 281};
inline constexpr Box HighPanel{197, 30, 388, 285};
inline constexpr int PanelsAboveMiddle = 50;

// The Edit Mazes window: its size, and its sky picture's.
inline constexpr Box FormMaze{0, 0, 533, 476};
// Right of it, when the maze is shown beside its text: the preview's panel,
// with its own sky.
inline constexpr Box FormMazePreview{FormMaze.w, 0, 250, FormMaze.h};

// An empty panel of the window's design, always hidden.
inline constexpr Box panelbilder{0, 288, 137, 209};

} // namespace tottle::layout
