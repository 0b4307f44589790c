// An avatar picture that fails to load is hidden, so the circle beneath shows; one that loads
// (again, under a new address) is shown.
import type { SyntheticEvent } from 'react';

export const hideImage = (e: SyntheticEvent<HTMLImageElement>) => {
  e.currentTarget.style.visibility = 'hidden';
};

export const showImage = (e: SyntheticEvent<HTMLImageElement>) => {
  e.currentTarget.style.visibility = '';
};
