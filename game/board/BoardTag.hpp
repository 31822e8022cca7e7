#pragma once

/// What kind of piece a board node is: the node's tag. Contacts are dispatched on the tag of
/// the node that is not the ball.
enum BoardTag : int {
    TAG_WALL = 1,            ///< side and top walls
    TAG_FLOOR = 2,           ///< floor sensor
    TAG_BALL = 11,           ///< a ball
    TAG_BLOCK = 101,         ///< a numbered block: square, triangle or brick
    TAG_BALL_ITEM = 201,     ///< extra-ball pickup
    TAG_COIN = 202,          ///< coin pickup
    TAG_LASER = 203,         ///< laser
    TAG_DOUBLE_BALL = 205,   ///< splitting ball
    TAG_WHEEL_RECT = 206,    ///< rotating bar
    TAG_WHEEL_TRIANGLE = 207,///< rotating triangle
    TAG_ROCK = 208,          ///< rock
};
