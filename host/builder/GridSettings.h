#ifndef KORVALINT_BUILDER_GRID_SETTINGS_H
#define KORVALINT_BUILDER_GRID_SETTINGS_H

// The design grid as the builder's preferences keep it: its size ("Grid_Size", in units) and
// whether it is on ("Grid_On"); without stored keys it is on, 5 units.
class GridSettings {
public:
    static constexpr float kDefaultSize = 5;
    // A stored size outside these is not taken: the default stands.
    static constexpr float kSmallest = 1;
    static constexpr float kLargest = 100;

    // What the preferences file holds now.
    static GridSettings read();

    // Switches the grid on or off and stores it; false when it could not be stored.
    bool setOn(bool on);

    bool on() const { return on_; }
    float size() const { return size_; }
    // What moves and resizes snap to: the size, 0 while the grid is off.
    float step() const { return on_ ? size_ : 0; }

private:
    bool on_ = true;
    float size_ = kDefaultSize;
};

#endif
