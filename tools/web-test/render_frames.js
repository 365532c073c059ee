// The render tool's frames, to compare the page's canvas with pixel for pixel.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import pngjs from 'pngjs';

// Draws `frames` frames of `width` x `height` with the render tool into `folder` (`options`: the
// settings as its options) from `seed` and, when given, the start factors "X1,Y1,X2,Y2"; writes
// every `every`-th frame. Returns a function that reads frame n as a PNG.
export function renderFrames(renderTool, folder, { width, height, frames, every = 1, seed, factors, options = [] }) {
  mkdirSync(folder, { recursive: true });
  execFileSync(renderTool, ['--size', `${width}x${height}`, '--frames', String(frames), '--every', String(every),
    '--seed', String(seed), ...(factors ? ['--start-factors', factors] : []), '--out', folder, ...options]);
  return (frame) => pngjs.PNG.sync.read(readFileSync(join(folder, `frame-${String(frame).padStart(5, '0')}.png`)));
}

// '' when the RGBA bytes equal the picture, else where they first differ and how many pixels do.
export function pictureDifference(rgba, picture) {
  if (rgba.length !== picture.data.length) return `the canvas has ${rgba.length / 4} pixels, the frame ${picture.data.length / 4}`;
  let first = -1;
  let count = 0;
  for (let at = 0; at < rgba.length; at += 4) {
    if (rgba[at] === picture.data[at] && rgba[at + 1] === picture.data[at + 1] && rgba[at + 2] === picture.data[at + 2] && rgba[at + 3] === 255) continue;
    if (first < 0) first = at / 4;
    ++count;
  }
  if (count === 0) return '';
  const x = first % picture.width;
  const y = Math.floor(first / picture.width);
  const shown = Array.from(rgba.subarray(first * 4, first * 4 + 4)).join(',');
  const wanted = Array.from(picture.data.subarray(first * 4, first * 4 + 3)).join(',');
  return `${count} pixels differ, the first at (${x}, ${y}): ${shown} on the canvas, ${wanted} in the frame`;
}
