#pragma once

namespace pixmoor {

class TGIFImage;

// Tidy's step counter: six steps per frame in all, reported as a running
// "Optimizing..." percentage.
class TTidyProgress {
public:
    explicit TTidyProgress(TGIFImage& image);

    void Step() { ++m_step; }
    void Skip(int steps) { m_step += steps; }
    void Report();

private:
    TGIFImage& m_image;
    int m_step = 0;
    int m_total;
};

}  // namespace pixmoor
