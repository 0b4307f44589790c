// An avatar picture that fails to load is hidden, so the circle beneath shows; one that loads
// (again, under a new address) is shown. Its style is written only when that changes anything,
// so a page of avatars that load is not restyled once per picture.
import type { SyntheticEvent } from 'react';

export const hideImage = (e: SyntheticEvent<HTMLImageElement>) => {
  e.currentTarget.style.visibility = 'hidden';
};

export const showImage = (e: SyntheticEvent<HTMLImageElement>) => {
  const { style } = e.currentTarget;
  if (style.visibility !== '') style.visibility = '';
};
